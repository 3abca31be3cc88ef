// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "people/saveresult.h"

class PersonList;
class QWidget;
class TextSource;

// What the user is told about the register's file, in the current
// language; standard error hears the same in English, also where no box
// can be shown.
class RegisterMessages {
public:
    // After the start: a file that was refused, once.
    static void reportLoad(const TextSource& texts, PersonList& persons, QWidget* owner);
    // After a change could not be saved: once a run.
    static void reportNotSaved(const TextSource& texts, PersonList& persons,
                               const SaveResult& result, QWidget* owner);
    // At the end: always on standard error, in a box only when asked to.
    static void reportEnd(const TextSource& texts, const PersonList& persons,
                          const SaveResult& result, bool showBox);
};
