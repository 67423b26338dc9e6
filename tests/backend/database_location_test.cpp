// Which --db values are PostgreSQL, and which of them carry a password.

#include "database_location.h"

#include <gtest/gtest.h>

using namespace tamreen::backend;

// Runs one table of location strings through ClassifyDatabaseLocation and DatabasePasswordProblem,
// then checks separately what PostgresConnectionString makes of a URL and of a keyword string. The
// rows are independent, so a new spelling needs only a new row.
TEST(DatabaseLocation, KindAndPasswordInEverySpelling)
{
    struct Case {
        const char *location;
        DatabaseKind kind;
        bool password;
    };
    // A colon alone proves no password: in "h1:5432,h2:5432" it precedes a port, while in "u:pw@"
    // it precedes the secret. Parameter names count after percent-decoding, so "pass%77ord" is
    // "password" (%77 is w), and in either letter case.
    const Case cases[] = {
        {"school.db", DatabaseKind::Sqlite, false},
        {"/var/lib/tamreen-server/tamreen.db", DatabaseKind::Sqlite, false},
        {"school=1.db", DatabaseKind::Sqlite, false}, // "school" is no connection keyword
        {"my password.db", DatabaseKind::Sqlite, false},
        {"postgresql://tamreen@db.example/tamreen?sslmode=verify-full", DatabaseKind::Postgres, false},
        {"postgresql://tamreen@/tamreen?host=/var/run/postgresql", DatabaseKind::Postgres, false},
        {"postgresql://h1:5432,h2:5432/tamreen?target_session_attrs=read-write", DatabaseKind::Postgres, false},
        {"postgresql://u:pw@localhost/x", DatabaseKind::Postgres, true},
        {"POSTGRESQL://u:pw@localhost/x", DatabaseKind::Postgres, true},
        {"PostgreSQL://u@localhost/x", DatabaseKind::Postgres, false},
        {"postgres://u:pw@localhost/x", DatabaseKind::Postgres, true},
        {"postgres://:pw@localhost/x", DatabaseKind::Postgres, true},
        {"postgresql://u@localhost/x?password=pw", DatabaseKind::Postgres, true},
        {"postgresql://u@localhost/x?sslmode=require&PGPASSWORD=pw", DatabaseKind::Postgres, true},
        {"postgresql://u@localhost/x?pass%77ord=pw", DatabaseKind::Postgres, true},
        {"dbname=tamreen host=/var/run/postgresql", DatabaseKind::Postgres, false},
        {"dbname=tamreen password=pw", DatabaseKind::Postgres, true},
        {"  host = db.example  dbname = 'a b'  password = 'p w'", DatabaseKind::Postgres, true},
        {"dbname=tamreen PASSWORD=pw", DatabaseKind::Postgres, true},
        {"PGPASSWORD=pw dbname=tamreen", DatabaseKind::Postgres, true},
        {"dbname='it\\'s' user=u", DatabaseKind::Postgres, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ClassifyDatabaseLocation(c.location), c.kind) << c.location;
        // An empty result means no password was found; any text is the complaint.
        EXPECT_EQ(!DatabasePasswordProblem(c.location).empty(), c.password) << c.location;
        // The search is for the literal "pw", so a new row with a password should use exactly that
        // as its secret and keep it out of the other parts.
        EXPECT_EQ(DatabasePasswordProblem(c.location).find("pw"), std::string::npos) << "the password is echoed";
    }
    // Only the scheme is lowercased; user, host and database keep their case.
    EXPECT_EQ(PostgresConnectionString("POSTGRESQL://U@Host/DB"), "postgresql://U@Host/DB");
    EXPECT_EQ(PostgresConnectionString("dbname=x"), "dbname=x");
}
