# Sources and tests of the utility library's xml area.
