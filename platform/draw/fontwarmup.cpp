// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/fontwarmup.h"

#include <fontconfig/fontconfig.h>

// Needs no toolkit, so it can start before the application object: the
// toolkit's font database later finds the configuration loaded.
FontWarmUp::FontWarmUp(std::function<void()> whenRead)
    : worker_(std::async(std::launch::async, [whenRead = std::move(whenRead)] {
          FcInit();
          if (whenRead)
              whenRead();
      })) {}

FontWarmUp::~FontWarmUp() {
    if (worker_.valid())
        worker_.wait();
}
