#pragma once
// A fresh temporary folder for one test, removed with everything in it at the end.
// With `as_user_data`, XDG_DATA_HOME points at it for the test's duration.
#include <string>

class Temp_Folder {
public:
    explicit Temp_Folder(bool as_user_data = false);
    ~Temp_Folder();
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;  // empty when missing
    bool Exists(const std::string& name) const;
    // Moves the file's modification time a second on, so a file watcher sees a
    // change even when the rewrite fell in the same clock tick.
    void Touch(const std::string& name) const;

private:
    std::string path;
    std::string saved_xdg;
    bool had_xdg = false;
    bool as_user_data;
};
