/*
 * Tracks the newest application, launches it, and by default ties the director's frame loop to the
 * background and foreground events.
 */
#include "engine/director/Application.h"

#include "engine/director/Director.h"

namespace qe {
namespace {
Application* g_current = nullptr;
}

Application::Application() { g_current = this; }

Application::~Application() {
    if (g_current == this) g_current = nullptr;
}

Application* Application::current() { return g_current; }

bool Application::run() {
    if (launched_) return true;
    initContextAttributes(attributes_);
    // A failed launch leaves launched_ false, so a later run() asks for the attributes and
    // launches again.
    launched_ = launch();
    return launched_;
}

void Application::initContextAttributes(ContextAttributes&) {}

void Application::enteredBackground() { Director::instance().stopLoop(); }

void Application::enteringForeground() { Director::instance().startLoop(); }

}  // namespace qe
