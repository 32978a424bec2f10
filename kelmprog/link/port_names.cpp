#include "link/port_names.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The by-id links of a folder, by the device each leads to.
std::map<std::string, std::string> ByIdLinks(const std::string& folder) {
    std::map<std::string, std::string> links;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string link = it->path().string();
        const std::string device = ResolvedDevice(link);
        if (device == link)
            continue; // leads nowhere (the adapter is gone)
        // Two links to one device (by-id and a second interface name): the first by name wins.
        const auto found = links.find(device);
        if (found == links.end() || link < found->second)
            links[device] = link;
    }
    return links;
}

std::string LabelOf(const std::string& byId, const std::string& device) {
    return fs::path(byId).filename().string() + " (" + device + ")";
}

} // namespace

std::string ResolvedDevice(const std::string& path) {
    std::error_code ec;
    const fs::path resolved = fs::canonical(path, ec);
    return ec ? path : resolved.string();
}

bool SamePort(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string ByIdNameOf(const std::string& path, const std::string& byIdFolder) {
    const std::string device = ResolvedDevice(path);
    const auto links = ByIdLinks(byIdFolder);
    const auto found = links.find(device);
    return found == links.end() ? std::string() : found->second;
}

std::vector<PortName> NamePorts(const std::vector<std::string>& devices, const std::string& byIdFolder) {
    auto links = ByIdLinks(byIdFolder);
    std::vector<PortName> ports;
    std::vector<std::string> seen;
    for (const std::string& device : devices) {
        const std::string resolved = ResolvedDevice(device);
        if (std::find(seen.begin(), seen.end(), resolved) != seen.end())
            continue;
        seen.push_back(resolved);
        const auto link = links.find(resolved);
        if (link == links.end()) {
            ports.push_back({device, device, device});
            continue;
        }
        ports.push_back({link->second, device, LabelOf(link->second, device)});
        links.erase(link);
    }
    // An adapter the serial library does not list (some USB modem drivers) still has its link.
    for (const auto& [device, link] : links)
        ports.push_back({link, device, LabelOf(link, device)});
    return ports;
}
