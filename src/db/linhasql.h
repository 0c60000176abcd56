#pragma once

#include <QString>

// One line of a search statement and the named parameter it binds (none for
// a line with fixed values). Windows keep their criteria lines as constants
// of this kind, in headers without widgets, so that the schema test checks
// the very statements the windows build.
struct LinhaSql
{
    QString texto;
    QString param = {};
};
