#pragma once
// Reading section-file text into a model the way the program starts one.
#include "model/SectionFile.h"
#include "model/SectionModel.h"

#include <exception>
#include <string>
#include <vector>

namespace korsec::test {

// A model as the main window creates it (grade library, step counts).
inline SectionModel StartedModel()
{
    SectionModel m;
    StartUp(m);
    return m;
}

// The message with which reading the lines into a started model stops, or
// "" when they read.
inline std::string LoadError(const std::vector<std::string>& lines)
{
    SectionModel m = StartedModel();
    try {
        LOAD_KOR_SEC_DATA(m, lines);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace korsec::test
