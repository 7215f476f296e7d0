// The one place where a request from the proxy crosses from local text (UTF-8, as the caller
// gave it) to the terminal's code page: every field that travels on the wire is converted
// before the request runs; local paths stay as they are.
#pragma once

class CMessage;
class CommTerm;

namespace agents {

void ToWireTexts(const CommTerm& term, CMessage* request);

}  // namespace agents
