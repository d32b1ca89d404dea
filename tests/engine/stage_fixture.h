#pragma once
// A fresh context with one running scene (a layer in a scene), a driver and errors kept quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "tests/drive/driver.h"

namespace testing_support {

inline engine::Options quietOptions() {
    engine::Options options;
    options.silentErrors = true;
    return options;
}

// A screen that writes its lifecycle steps into a shared log as "<name>.<step>".
class LoggingLayer : public engine::Layer {
public:
    static LoggingLayer* make(const std::string& name, std::vector<std::string>* log) {
        auto* layer = new LoggingLayer(name, log);
        layer->releaseLater();
        return layer;
    }
    ~LoggingLayer() override { log_->push_back(name_ + ".released"); }
    const char* className() const override { return name_.c_str(); }
    void enter() override {
        Layer::enter();
        log_->push_back(name_ + ".enter");
    }
    void entered() override {
        Layer::entered();
        log_->push_back(name_ + ".entered");
    }
    void exit() override {
        Layer::exit();
        log_->push_back(name_ + ".exit");
    }
    void cleanup() override {
        Layer::cleanup();
        log_->push_back(name_ + ".cleanup");
    }

private:
    LoggingLayer(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    std::string name_;
    std::vector<std::string>* log_;
};

// A plain scene holding one layer, the way screens are wrapped.
inline engine::Scene* sceneWith(engine::Layer* layer) {
    engine::Scene* scene = engine::Scene::make();
    scene->add(layer);
    return scene;
}

class StageCase : public ::testing::Test {
protected:
    StageCase() : context(quietOptions()), drive(context) {
        layer = engine::Layer::make();
        context.stage.runFirst(sceneWith(layer));
    }
    long frame() const { return context.stage.frames(); }

    engine::Context context;
    drive::Driver drive;
    engine::Layer* layer = nullptr;   // in the running scene
};

}  // namespace testing_support
