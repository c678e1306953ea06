/*
 * Holds the GLSL sources of the lit and unlit programs and builds them. Each Build function hands
 * its two sources to Link, which compiles both stages through Compile, and then looks up the
 * uniform locations that the painters set. A failure at any stage travels up as an empty optional,
 * with the driver's log in the caller's error string. Attribute locations are fixed in the
 * sources, so the vertex layouts that feed these programs must agree with them.
 */
#include "engine/render/gl/gl_shaders.h"

#include <vector>

namespace engine::gl {

namespace {

// Each mesh is one instance: its placement and colour come per instance (see MeshInstance).
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
flat out vec4 vColor;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// Lambert from one sun, and an ambient term a little brighter from above than from below.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
flat in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    fragColor = vec4(vColor.rgb * (ambient + uLightColor * diffuse), vColor.a);
}
)";

constexpr const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = int(aMode + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Text reads its coverage from a distance field: 0.5 is the outline, and the edge is smoothed
// over about one screen pixel whatever the size.
constexpr const char* kUnlitFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (vMode == 1) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.75, 1e-4);
        float coverage = smoothstep(0.5 - w, 0.5 + w, d);
        fragColor = vec4(vColor.rgb, vColor.a * coverage);
    } else if (vMode == 2) {
        fragColor = texture(uTexture, vUv) * vColor;
    } else {
        fragColor = vColor;
    }
    if (fragColor.a <= 0.0) discard;
}
)";

// Shaders and programs have separate log queries, hence the flag; asking with the wrong kind of
// object is a GL error.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 when there is no log. At least one
    // zeroed char is kept, so that text.data() is then a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// On failure `error` names the stage, as in "vertex shader: ..." followed by the log; on success
// it is left untouched.
std::optional<Object> Compile(GLenum stage, const char* source, std::string& error) {
    Object shader(ObjectKind::Shader, glCreateShader(stage));
    // A null length array tells GL that the source ends at its null character.
    glShaderSource(shader.id(), 1, &source, nullptr);
    glCompileShader(shader.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader.id(), false);
        return std::nullopt;
    }
    return shader;
}

// Stops at the first stage that fails, so `error` describes that one and no program object is
// created.
std::optional<Object> Link(const char* vertexSource, const char* fragmentSource, std::string& error) {
    auto vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return std::nullopt;
    auto fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) return std::nullopt;
    Object program(ObjectKind::Program, glCreateProgram());
    glAttachShader(program.id(), vertex->id());
    glAttachShader(program.id(), fragment->id());
    glLinkProgram(program.id());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + InfoLog(program.id(), true);
        return std::nullopt;
    }
    // GL keeps an attached shader alive even after it is deleted, so detaching lets both go
    // without waiting for the program. The linked program no longer needs them.
    glDetachShader(program.id(), vertex->id());
    glDetachShader(program.id(), fragment->id());
    return program;
}

}  // namespace

// The names must match the uniforms in the sources exactly. A name that is unknown, or that the
// linker dropped as unused, gives -1, and glUniform calls silently ignore that location.
std::optional<LitProgram> BuildLitProgram(std::string& error) {
    auto program = Link(kLitVertex, kLitFragment, error);
    if (!program) return std::nullopt;
    LitProgram lit;
    const GLuint id = program->id();
    lit.viewProjection = glGetUniformLocation(id, "uViewProjection");
    lit.lightDirection = glGetUniformLocation(id, "uLightDirection");
    lit.lightColor = glGetUniformLocation(id, "uLightColor");
    lit.ambient = glGetUniformLocation(id, "uAmbient");
    // Moved last, after the id has served every lookup. The locations belong to this linked
    // program only, which is why they travel in the same struct.
    lit.program = std::move(*program);
    return lit;
}

std::optional<UnlitProgram> BuildUnlitProgram(std::string& error) {
    auto program = Link(kUnlitVertex, kUnlitFragment, error);
    if (!program) return std::nullopt;
    UnlitProgram unlit;
    // Looked up while `program` still holds the object; the move below comes after both queries.
    unlit.viewProjection = glGetUniformLocation(program->id(), "uViewProjection");
    unlit.texture = glGetUniformLocation(program->id(), "uTexture");
    unlit.program = std::move(*program);
    return unlit;
}

}  // namespace engine::gl
