#pragma once

namespace frameworks {

/// What is known of a POST once it has ended.
enum class Outcome {
    Accepted, ///< a JSON reply whose `code`, if it has one, is 1
    Refused,  ///< another `code`: the backend changed nothing, and said no
    Failed,   ///< an error status: the backend changed nothing
    Unknown,  ///< no answer, or one that says nothing: the request may have taken effect, or may still
};

} // namespace frameworks
