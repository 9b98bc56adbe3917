#pragma once

#include <memory>

#include "app/app_setup.h"
#include "services/bindings/analytics.h"

namespace topsy {

/// The building's scene alone, without the title screen and the services. The services would bring the analytics
/// sink that the rooms report to; a sink that drops every event stands in for it.
inline AppSetup GameAlone() {
    AppSetup app = TopsyTower();
    app.firstScene = "Game";
    app.beforeFirstScene = [before = app.beforeFirstScene] {
        if (before) before();
        static const auto sink = std::make_shared<Referent>();
        Analytics::AnalyticsBinding::instance().onEvent.Add({sink.get(), [](const std::string&) {}});
    };
    return app;
}

}  // namespace topsy
