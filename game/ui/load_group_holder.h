#pragma once
// Owns one load group for as long as a page needs it: made, it asks the
// resource manager for every asset of the group; dropped, the group's
// resources that nobody else holds are freed and its provider goes.
#include <cstdint>
#include <memory>

class Resource_Bundle;
class Resource_Manager;

class Load_Group_Holder {
public:
    // Without a manager (or for a negative group) the holder holds nothing and never loads.
    Load_Group_Holder(Resource_Manager* manager, int32_t load_group);
    ~Load_Group_Holder();
    Load_Group_Holder(const Load_Group_Holder&) = delete;
    Load_Group_Holder& operator=(const Load_Group_Holder&) = delete;

    const std::shared_ptr<Resource_Bundle>& Get_Bundle() const { return bundle; }
    int32_t Get_Load_Group() const { return load_group; }

private:
    Resource_Manager* manager;
    std::shared_ptr<Resource_Bundle> bundle;
    int32_t load_group;
};
