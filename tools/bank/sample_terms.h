#pragma once

#include "bank/bank.h"

#include <QList>

namespace bankgen {

// A starter glossary for the terminology library, filed under the chapters of the
// shipped bank.
QList<Term> sampleTerms();

} // namespace bankgen
