#include "EditedDisplaysClass.h"

#include "displays/DisplayListClass.h"

EditedDisplaysClass::Snapshot EditedDisplaysClass::Take(DisplayClass& display) {
    Snapshot snapshot{display.EncodeEDID(), {}};
    display.GetProperties(snapshot.Properties);
    return snapshot;
}

void EditedDisplaysClass::Remember(const DisplayListClass& list) {
    Snapshots.clear();
    for (int32_t i = 0; i < list.GetCount(); i++) Snapshots.push_back(Take(*list.Get(i)));
}

int32_t EditedDisplaysClass::Count(const DisplayListClass& list) const {
    int32_t count = 0;
    for (int32_t i = 0; i < list.GetCount() && i < static_cast<int32_t>(Snapshots.size()); i++) {
        DisplayClass& display = *list.Get(i);
        if (!display.IsKept()) {
            count++;
            continue;
        }
        const Snapshot now = Take(display);
        if (now.EDID != Snapshots[i].EDID || !now.Properties.Equals(Snapshots[i].Properties)) count++;
    }
    return count;
}
