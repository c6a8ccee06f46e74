// The donor of the precompiled headers (cmake/karvento_area.cmake) needs one
// source to compile; the header is all it is for.
