#pragma once
// Keeps components that belong to no scene object (the fallback instance of an EntitySingleton whose
// template is missing) alive for as long as the application runs, and frees them with it.
#include "engine/Application.h"
#include "engine/Component.h"

#include <memory>
#include <utility>
#include <vector>

class DetachedComponents : public engine::Service {
public:
    explicit DetachedComponents(engine::Application& app) { (void)app; }

    template <class T>
    static T* Adopt(std::unique_ptr<T> component) {
        T* raw = component.get();
        engine::Application::Current().GetService<DetachedComponents>().kept_.push_back(std::move(component));
        return raw;
    }

private:
    std::vector<std::unique_ptr<engine::Component>> kept_;
};
