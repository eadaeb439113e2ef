# Sources and tests of the utility library's strings area.
