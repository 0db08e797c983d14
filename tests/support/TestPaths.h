#pragma once

#include <QString>

// Files of the source tree that tests use as the installation does.
QString schemaPath();         // data/schema.sql
QString makeDatabaseScript(); // scripts/make-database.py
QString pythonPath();         // the system's Python, which has the stdlib sqlite3 module
