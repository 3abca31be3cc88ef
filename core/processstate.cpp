// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/processstate.h"

#include "core/settingsprofile.h"
#include "core/stringcatalogue.h"
#include "core/textsource.h"
#include "platform/files/profilestore.h"

// Builds the state of the process and hands out the one instance. Owned holds the objects behind
// the public references; its order matters, as settings is constructed on profileStore.
struct ProcessState::Owned {
    ProfileStore profileStore;
    SettingsProfile settings{profileStore};
    StringCatalogue catalogue;
};

namespace {
std::unique_ptr<ProcessState>& holder() {
    static std::unique_ptr<ProcessState> state = std::make_unique<ProcessState>();
    return state;
}
} // namespace

ProcessState::ProcessState()
    : owned_(std::make_unique<Owned>()), profileStore(owned_->profileStore),
      settings(owned_->settings), catalogue(owned_->catalogue), texts(owned_->catalogue) {}

// Defined here, where Owned is complete, because the unique_ptr must be able to delete it.
ProcessState::~ProcessState() = default;

ProcessState& ProcessState::instance() {
    return *holder();
}

ProcessState& ProcessState::reset() {
    // The new state is built before the old one is destroyed. References taken from the old one
    // dangle afterwards.
    holder() = std::make_unique<ProcessState>();
    return *holder();
}

int ProcessState::languageIndex() const {
    return catalogue.languageIndex();
}

bool ProcessState::openProfile(const QString& path) {
    return profileStore.open(path);
}

bool ProcessState::saveProfile() {
    return profileStore.save();
}
