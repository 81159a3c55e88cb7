#pragma once

// Media the way users really have it: made with the converter, then damaged
// the way cameras, phones and interrupted copies leave them.

#include <QString>
