#pragma once

// The SQLite schema as the first release wrote it (version 1); frozen here, never edited.
inline constexpr const char kReleaseOneSchema[] =
    "CREATE TABLE schema_version (version INTEGER NOT NULL);"
    "INSERT INTO schema_version (version) VALUES (1);"
    "CREATE TABLE students (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,"
    "  half INTEGER NOT NULL CHECK (half IN (1, 2)));"
    "CREATE TABLE counts (student_id INTEGER NOT NULL REFERENCES students(id) ON DELETE CASCADE,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1)), skill INTEGER NOT NULL CHECK (skill BETWEEN 0 AND 100),"
    "  value INTEGER NOT NULL CHECK (value BETWEEN 0 AND 32767), PRIMARY KEY (student_id, kind, skill)) WITHOUT ROWID;"
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);";
