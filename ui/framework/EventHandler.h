#pragma once

#include <cstdint>
#include <span>

#include "ControlEvent.h"

// One row of a form's event table: the handler of a control's event.
template <class Form>
struct EventHandler {
    int32_t Id;
    ControlEvent Event;
    void (Form::*Handler)();
};

// Calls the handler of the event from the table; false when the table has none.
template <class Form>
bool DispatchEvent(Form& form, std::span<const EventHandler<Form>> table, int32_t id, ControlEvent event) {
    for (const EventHandler<Form>& row : table) {
        if (row.Id == id && row.Event == event) {
            (form.*row.Handler)();
            return true;
        }
    }
    return false;
}
