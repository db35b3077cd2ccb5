#pragma once

#include "core/Result.h"

#include <QString>

#include <functional>

class QPdfWriter;

// A PDF file of A4 sheets at 300 dots per inch with `marginMm` all round, made in
// memory by `draw` and then written atomically: a failure leaves no file behind.
Status writePdfFile(const QString& path, const QString& title, qreal marginMm,
                    const std::function<Status(QPdfWriter&)>& draw);
