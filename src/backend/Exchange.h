/*
 * Carries one HTTP exchange as plain data: the request's parts, and a reply that is plain text
 * with status 200 unless its maker says otherwise.
 */
#pragma once

#include <map>
#include <string>

namespace backend {

struct Request {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> query;
    std::string body;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

} // namespace backend
