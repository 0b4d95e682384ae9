/*
 * Ties a response to its request by holding a reference until the response is destroyed, so
 * getHttpRequest() stays valid that long.
 */
#include "engine/net/HttpResponse.h"

#include "engine/net/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

HttpResponse* HttpResponse::create(HttpRequest* request) { return autoreleased(new HttpResponse(request)); }

}  // namespace engine
