# Sources and tests of the utility library's locks area.
