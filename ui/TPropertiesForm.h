#pragma once

#include <cstdint>

#include "model/PropertiesClass.h"
#include "ui/framework/EventHandler.h"
#include "ui/framework/TCommonForm.h"

// "Display Properties": edits a copy of a display's product properties in four groups (name,
// product ID, serial number, range limits), each refreshed after an event in it.
class TPropertiesForm : public TCommonForm {
public:
    explicit TPropertiesForm(PropertiesClass& properties);

    // A product ID of three letters A to Z and four hexadecimal digits.
    static bool IsProductIDShownValid(const char* id);

private:
    // An integer field of the range limits with its property.
    struct RangeField {
        int32_t Id;
        PropertiesClass::RangeValue Value;
        void (PropertiesClass::*Set)(int32_t);
        int32_t (PropertiesClass::*Get)() const;
    };

    static const ControlDescription Controls[];
    static const FormDescription Form;
    static const EventHandler<TPropertiesForm> Events[];
    static const RangeField RangeFields[];

    void FormCreate() override;
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;

    void NameChange();
    void IncludeNameClick();
    void ProductIDChange();
    void ProductIDResetButtonClick();
    void SerialIDChange();
    void SerialNumberChange();
    void IncludeSerialNumberClick();
    void IncludeRangeLimitsClick();
    bool RangeFieldChange(int32_t id);

    void RefreshAll();
    void RefreshName();
    void RefreshProductID();
    void RefreshSerialNumber();
    void RefreshRangeLimits();
    void RefreshOK();

    PropertiesClass& Properties;
};
