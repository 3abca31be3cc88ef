// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "people/saveresult.h"

#include <QString>
#include <thread>

class PersonList;

// The thread that writes the register at shutdown while the windows are taken down.
class RegisterWriter {
public:
    RegisterWriter() = default;
    ~RegisterWriter();
    RegisterWriter(const RegisterWriter&) = delete;
    RegisterWriter& operator=(const RegisterWriter&) = delete;

    void start(PersonList& list, QString path);
    // Joins the thread and returns what the save reported. When the save failed with changes
    // the file does not hold, the records went to a rescue file.
    SaveResult wait();

private:
    std::thread thread_;
    SaveResult result_;
};
