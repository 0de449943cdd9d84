#pragma once
// Reads a JSON text that a test expects to be well formed (files the program
// wrote); a text that does not parse fails the test and reads as null.
#include <json/json.h>

#include <string>

Json::Value Parse_Json_Text(const std::string& text);
