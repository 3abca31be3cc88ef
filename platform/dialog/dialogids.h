// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ids every dialog uses for its OK and Cancel buttons; a dialog that ends
// through one of them returns it.
inline constexpr int DID_OK = 12324;
inline constexpr int DID_CANCEL = 12325;
