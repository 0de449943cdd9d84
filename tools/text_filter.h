#pragma once
// The tools' name filter: "inc,-exc". The text is split at commas and the blanks
// around each term dropped; a term starting with '-' excludes every name holding
// the rest of it. A name passes when it holds no excluded term and, when there
// are including terms, at least one of them. Matching ignores case.
#include <string>
#include <vector>

class Text_Filter {
public:
    // The input field; returns whether the text changed.
    bool Draw(const char* label);
    void Clear();
    // Sets the text as if typed.
    void Set(const char* text);
    bool Has_Terms() const { return !include.empty() || !exclude.empty(); }
    bool Passes(const char* name) const;

private:
    void Build();

    char text[256] = {};
    std::vector<std::string> include, exclude;  // lower case
};
