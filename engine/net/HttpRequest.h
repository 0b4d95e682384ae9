/*
 * Holds what the caller fills in before HttpClient::send(), which copies the method, URL, headers
 * and body at that moment, so later changes to them do not affect that send. The callback is not
 * copied: it is read from the request when the response is delivered.
 */
#pragma once
// One HTTP request: method, URL, body, headers and the callback that receives the response on
// the main thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create();

    void setRequestType(Type type) { type_ = type; }
    [[nodiscard]] Type getRequestType() const { return type_; }
    // "http://host[:port]/path?query"; plain HTTP only.
    void setUrl(const std::string& url) { url_ = url; }
    [[nodiscard]] const std::string& getUrl() const { return url_; }
    // Sent with Post only; the client leaves it out of a Get.
    void setRequestData(const std::string& data) { data_ = data; }
    [[nodiscard]] const std::string& getRequestData() const { return data_; }
    // "Name: value" lines.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    [[nodiscard]] const std::vector<std::string>& getHeaders() const { return headers_; }
    // The client does not read the tag; a callback can, through the response's getHttpRequest(),
    // to tell requests apart.
    void setTag(const std::string& tag) { tag_ = tag; }
    [[nodiscard]] const std::string& getTag() const { return tag_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    [[nodiscard]] const Callback& getResponseCallback() const { return callback_; }

private:
    // Private, so that requests are made through create().
    HttpRequest() = default;

    Type type_ = Type::Get;
    std::string url_;
    std::string data_;
    std::vector<std::string> headers_;
    std::string tag_;
    Callback callback_;
};

}  // namespace engine
