#pragma once

#include "model/cycles.h"

// Which cycles the chart draws and whether it draws in colour.
struct DisplayOptions {
    bool showPhysical = true;
    bool showEmotional = true;
    bool showIntellectual = true;
    bool showIntuitional = true;
    bool inColor = true;

    bool shows(CycleKind kind) const {
        switch (kind) {
        case CycleKind::Physical:
            return showPhysical;
        case CycleKind::Emotional:
            return showEmotional;
        case CycleKind::Intellectual:
            return showIntellectual;
        case CycleKind::Intuitional:
            return showIntuitional;
        }
        return false;
    }
    void setShows(CycleKind kind, bool on) {
        switch (kind) {
        case CycleKind::Physical:
            showPhysical = on;
            break;
        case CycleKind::Emotional:
            showEmotional = on;
            break;
        case CycleKind::Intellectual:
            showIntellectual = on;
            break;
        case CycleKind::Intuitional:
            showIntuitional = on;
            break;
        }
    }
};
