#pragma once

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

#include "ui/framework/TCommonForm.h"

// A form from a control table for the framework's tests: it records the control events it gets and
// runs an action when it is created.
class TTestForm : public TCommonForm {
public:
    struct Event {
        int32_t Id;
        ControlEvent Kind;
        int32_t Row;
        bool operator==(const Event&) const = default;
    };

    explicit TTestForm(const FormDescription& description, std::function<void(TTestForm&)> onCreate = {})
        : TCommonForm(description), OnCreate(std::move(onCreate)) {}

    std::vector<Event> Events;
    bool HandlesClicks = true;
    bool Shown = false;

    using TCommonForm::GetEventRow;
    // Runs the action with Refreshing set.
    void WhileRefreshing(const std::function<void()>& action) {
        RefreshScope scope(*this);
        action();
    }

private:
    void FormCreate() override {
        if (OnCreate) OnCreate(*this);
    }
    void FormShow() override { Shown = true; }
    bool HandleEvent(int32_t id, ControlEvent event) override {
        if (event == ControlEvent::DrawItem) return false;
        Events.push_back({id, event, GetEventRow()});
        return event != ControlEvent::Click || HandlesClicks;
    }

    std::function<void(TTestForm&)> OnCreate;
};
