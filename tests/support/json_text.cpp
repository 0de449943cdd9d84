/*
 * Parses a text with jsoncpp's strict settings. A parse error adds a non-fatal failure showing the
 * reader's messages and the text, and the call returns a null value.
 */
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <memory>

Json::Value Parse_Json_Text(const std::string& text) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        ADD_FAILURE() << "not JSON (" << errors << "):\n" << text;
        return Json::Value();
    }
    return root;
}
