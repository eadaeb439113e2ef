# Sources and tests of the utility library's files area.
