#pragma once

// Why a batch would not start: a code that scripts read and that never
// changes, and the words each front end says it with, in one table.

#include "batch.h"

#include <QString>

// Words in the user's language, or in English for what scripts read.
enum class Wording { Local, English };

// "converter-missing", "output-missing", "output-unwritable",
// "nothing-to-convert", or "not-started".
QString RefusalCode(const StartRefusal &Refusal);

// The window's message, naming the folder as people see it; empty for the
// refusals the window never lets happen.
QString RefusalMessage(const StartRefusal &Refusal);

// The terminal's sentence, naming the folder as given.
QString RefusalSentence(const StartRefusal &Refusal, Wording How = Wording::Local);
