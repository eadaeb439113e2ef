# Sources and tests of the sync library's view area: the view-state model and
# the view texts (DisplayData.h, header only so far).
