#pragma once

namespace frameworks {

/// What is known of a POST once it has ended.
enum class Outcome {
    Accepted, ///< a JSON reply whose `code` is 1
    Refused,  ///< `code` 0: the backend changed nothing, and said no
    Failed,   ///< an error status: the backend changed nothing
    Unknown,  ///< no answer, or one that says neither: the request may have taken effect, or may still
};

} // namespace frameworks
