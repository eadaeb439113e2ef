# Sources of the text facilities (GUIDs, Base64, percent-encoding, UTF-8).
