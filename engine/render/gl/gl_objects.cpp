/*
 * Creates OpenGL objects and deletes them through the call that fits their kind. The Make
 * functions share one helper that wraps a generated name with its kind, and Release switches on
 * that kind later. Deletion is a GL call too, so the context must still be current when an owner
 * goes.
 */
#include "engine/render/gl/gl_objects.h"

namespace engine::gl {

void Object::Release() {
    // Zero marks an empty or moved-from wrapper, which owns nothing.
    if (id_ == 0) return;
    switch (kind_) {
        case ObjectKind::Buffer: glDeleteBuffers(1, &id_); break;
        case ObjectKind::VertexArray: glDeleteVertexArrays(1, &id_); break;
        case ObjectKind::Texture: glDeleteTextures(1, &id_); break;
        case ObjectKind::Framebuffer: glDeleteFramebuffers(1, &id_); break;
        case ObjectKind::Renderbuffer: glDeleteRenderbuffers(1, &id_); break;
        case ObjectKind::Program: glDeleteProgram(id_); break;
        case ObjectKind::Shader: glDeleteShader(id_); break;
    }
    // Zeroed so that a second Release cannot delete a name GL may have reused.
    id_ = 0;
}

namespace {

template <class Generate>
Object Made(ObjectKind kind, Generate generate) {
    GLuint id = 0;
    generate(&id);
    return Object(kind, id);
}

}  // namespace

Object MakeBuffer() { return Made(ObjectKind::Buffer, [](GLuint* id) { glGenBuffers(1, id); }); }
Object MakeVertexArray() { return Made(ObjectKind::VertexArray, [](GLuint* id) { glGenVertexArrays(1, id); }); }
Object MakeTexture() { return Made(ObjectKind::Texture, [](GLuint* id) { glGenTextures(1, id); }); }
Object MakeFramebuffer() { return Made(ObjectKind::Framebuffer, [](GLuint* id) { glGenFramebuffers(1, id); }); }
Object MakeRenderbuffer() { return Made(ObjectKind::Renderbuffer, [](GLuint* id) { glGenRenderbuffers(1, id); }); }

}  // namespace engine::gl
