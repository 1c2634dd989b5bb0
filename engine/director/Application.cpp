/*
 * Registers the single application object on construction and keeps the requested GL context
 * settings, which are static and so can be set or read without an instance.
 */
#include "engine/director/Application.h"

#include <cassert>

namespace engine {
namespace {
Application* instance = nullptr;
GLContextAttrs contextAttrs;
}  // namespace

Application::Application() {
    assert(instance == nullptr && "only one Application may exist");
    instance = this;
}

Application::~Application() {
    // Only the registered object clears the pointer.
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

const GLContextAttrs& Application::getGLContextAttrs() { return contextAttrs; }

}  // namespace engine
