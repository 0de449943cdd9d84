#pragma once
// Helpers every data generator uses. Generators run on each build that touches
// them, so they write a file only when its bytes change: the packer and the
// game's hot reload then see only real edits.
//
//   Datagen_Output out("fonts", argv[1]);        // argv[1]: the data folder
//   out.Write("font\\font_menu_small.bmfont.xml", text.data(), text.size());
//   out.Write_Png("gfx\\font\\font_menu_small.png", w, h, 4, pixels);
//   return out.Finish();                         // prints a summary, 0 or 1
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// "gfx\font\a.png" -> "<data dir>/gfx/font/a.png".
std::string Data_File_Path(const std::string& data_dir, const std::string& manifest_path);

bool Read_File_Bytes(const std::string& path, std::vector<uint8_t>& bytes);

enum class Write_Result { unchanged, written, failed };

// Creates missing folders; leaves the file (and its time stamp) alone when the
// bytes are already there.
Write_Result Write_File_If_Changed(const std::string& path, const void* data, size_t size);

// PNG bytes of 8-bit pixels, rows top first (stb_image_write, fixed settings so
// the same pixels always give the same bytes).
std::vector<uint8_t> Encode_Png(int width, int height, int channels, const uint8_t* pixels);

// One generator run: counts what it wrote and remembers failures.
class Datagen_Output {
public:
    Datagen_Output(const char* generator_name, const std::string& data_dir);

    // Paths are manifest paths (backslashes) or plain relative paths.
    bool Write(const std::string& manifest_path, const void* data, size_t size);
    bool Write(const std::string& manifest_path, const std::string& text);
    bool Write_Png(const std::string& manifest_path, int width, int height, int channels,
                   const uint8_t* pixels);

    // Logs "<generator>: <message>" and makes Finish fail.
    void Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& Data_Dir() const { return data_dir; }
    // Prints the summary; the process exit code (0 when nothing failed).
    int Finish() const;

private:
    std::string name;
    std::string data_dir;
    int written = 0;
    int unchanged = 0;
    int failures = 0;
};
