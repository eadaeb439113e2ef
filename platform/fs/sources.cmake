# Sources of the file-system and user facilities.
