#pragma once
// Owning wrappers of OpenGL object names: each deletes its object when it goes, and moves but
// never copies. Internal to the GL backend.

#include <GL/glew.h>

#include <utility>

namespace engine::gl {

enum class ObjectKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program, Shader };

class Object {
public:
    Object() = default;
    Object(ObjectKind kind, GLuint id) : kind_(kind), id_(id) {}
    ~Object() { Release(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Object(Object&& other) noexcept : kind_(other.kind_), id_(std::exchange(other.id_, 0)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other) {
            Release();
            kind_ = other.kind_;
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    void Release();

    ObjectKind kind_ = ObjectKind::Buffer;
    GLuint id_ = 0;
};

Object MakeBuffer();
Object MakeVertexArray();
Object MakeTexture();
Object MakeFramebuffer();
Object MakeRenderbuffer();

}  // namespace engine::gl
