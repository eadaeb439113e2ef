# Sources and tests of the utility library's json area.
