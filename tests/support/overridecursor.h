#pragma once
// The pointer the application sets over all its windows (the wait cursor,
// or the arrow over a box during a wait), or none.

#include <QApplication>
#include <QCursor>

#include <optional>

namespace kestrova::test {

inline std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

} // namespace kestrova::test
