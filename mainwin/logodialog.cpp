#include "mainwin/logodialog.h"

void LogoDialog::showFor(int) {}
