#pragma once
// What came back for one request. Succeeded means a reply arrived and its status was 2xx.

#include <string>

#include "engine/core/Ref.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request.
    static HttpResponse* create(HttpRequest* request);
    ~HttpResponse() override;

    [[nodiscard]] HttpRequest* getHttpRequest() const { return request_; }
    [[nodiscard]] bool isSucceed() const { return succeed_; }
    // The HTTP status, or 0 when no reply arrived.
    [[nodiscard]] int getResponseCode() const { return code_; }
    [[nodiscard]] const std::string& getResponseData() const { return data_; }
    // Why the request failed ("" on success).
    [[nodiscard]] const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(int code) { code_ = code; }
    void setResponseData(std::string data) { data_ = std::move(data); }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    explicit HttpResponse(HttpRequest* request);

    HttpRequest* request_;  // retained
    bool succeed_ = false;
    int code_ = 0;
    std::string data_;
    std::string error_;
};

}  // namespace engine
