/*
 * Drives a download queue against a scripted local HTTP server and checks what reaches the
 * response, the disk and the server's request log. The fixture builds entries whose target files
 * lie in a temporary folder; a test scripts the replies, enqueues entries, then pumps the main
 * thread until an entry's task completes. Server, client and queue are shared by the entries of a
 * test, so request paths and counts show how the worker took them in turn. Cancellation is tested
 * at three levels: the worker's token, an entry's own token and the destruction of the queue.
 */
#include "framework/extras/Http/DownloadingQueue.h"

#include "engine/base/LogCapture.h"
#include "framework/analytics/Http/OrvoHttpClient.h"
#include "tests/support/MainThreadPump.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Modules::Http;
using TestSupport::TestHttpServer;
using Reply = TestHttpServer::Reply;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Member order matters: the client takes its base address from the server and the queue takes the
// client, so each must be declared after what it needs. Destruction runs backwards, so the queue
// goes first, while server, folder and pump still exist.
struct DownloadingQueueTest : ::testing::Test {
    TestSupport::MainThreadPump main;
    Orvo::LogCapture log;
    TestSupport::TempDir folder{"downloads"};
    TestHttpServer server;
    std::shared_ptr<OrvoHttpClient> client = std::make_shared<OrvoHttpClient>(server.Url("/files"));
    DownloadingQueue queue{client};

    // The url is relative to the client's "/files" base, so "/a" arrives at the server as
    // "/files/a". The file name is joined to the temporary folder, which makes the target path
    // absolute to the test's own directory.
    std::shared_ptr<DownloadFileRequest> Entry(const std::string& url, const std::string& file,
                                               std::optional<std::string> eTag = std::nullopt,
                                               CancellationToken token = CancellationToken::None()) {
        return std::make_shared<DownloadFileRequest>(url, (folder.path() / file).string(), std::move(eTag),
                                                     token);
    }
    // Pumps until the entry's task has completed and passes on whether that happened. Callers
    // assert it, because Response is meaningful only on a completed task.
    bool Done(const std::shared_ptr<DownloadFileRequest>& entry) {
        return main.Pump([&] { return entry->Task().IsCompleted(); });
    }
    DownloadFileResponse Response(const std::shared_ptr<DownloadFileRequest>& entry) {
        return entry->Task().Result().Get();
    }
};

} // namespace

TEST_F(DownloadingQueueTest, EntriesEnqueuedWhileIdleAreDownloadedInOrderByOneWorker) {
    for (const char* name : {"a", "b", "c"})
        server.Script(std::string("/files/") + name, {Reply{200,
                                                            std::string("body ") + name,
                                                            "text/plain",
                                                            {{"ETag", "\"e-" + std::string(name) + "\""}}}});
    // Three entries with distinct bodies and tags, so that a mix-up between them would show in the
    // checks on b and c.
    auto a = Entry("/a", "a.txt"), b = Entry("/b", "b.txt"), c = Entry("/c", "c.txt");
    queue.Enqueue(a);
    queue.Enqueue(b);
    queue.Enqueue(c);
    EXPECT_TRUE(queue.InProgress());
    // Waiting for the last entry is enough: the next line checks without further pumping that a
    // and b had completed by then.
    ASSERT_TRUE(Done(c));
    ASSERT_TRUE(a->Task().IsCompleted() && b->Task().IsCompleted());
    // The whole list is compared, so a wrong order, a repeated request or a skipped one all fail.
    std::vector<std::string> paths;
    for (const auto& seen : server.Requests())
        paths.push_back(seen.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/files/a", "/files/b", "/files/c"}));
    EXPECT_EQ(Response(b).ResponseCode(), 200);
    EXPECT_EQ(Response(b).Path(), (folder.path() / "b.txt").string());
    // The header value carries quotes, "\"e-b\"", while the response gives the bare tag e-b.
    EXPECT_EQ(Response(b).ETag(), "e-b");
    EXPECT_EQ(ReadFile(folder.path() / "c.txt"), "body c");
    // The last task can complete before the worker has left its run, so idleness is waited for
    // instead of being checked at once.
    EXPECT_TRUE(main.Pump([&] { return !queue.InProgress(); }));

    // Idle again: the next entry starts a new run.
    auto again = Entry("/a", "a2.txt");
    queue.Enqueue(again);
    ASSERT_TRUE(Done(again));
    EXPECT_EQ(Response(again).ResponseCode(), 200);
}

TEST_F(DownloadingQueueTest, AnswerCodesMapToTheResponseAndA304KeepsTheFileOnDisk) {
    server.ServeManifest("/files/levels.json", "{\"v\":2}", "v2");
    // The disk holds version 1 although the entry below claims tag v2. That mismatch is
    // deliberate: if a 304 wrote anything, the old text would be gone. The temporary stream closes
    // at the end of the statement, so the text is on disk before the download starts.
    std::ofstream(folder.path() / "levels.json") << "{\"v\":1}";
    auto unchanged = Entry("/levels.json", "levels.json", "v2");
    queue.Enqueue(unchanged);
    ASSERT_TRUE(Done(unchanged));
    EXPECT_EQ(Response(unchanged).ResponseCode(), 304);
    EXPECT_EQ(Response(unchanged).Path(), std::nullopt);
    EXPECT_EQ(Response(unchanged).ETag(), "v2");
    EXPECT_EQ(ReadFile(folder.path() / "levels.json"), "{\"v\":1}");
    ASSERT_FALSE(server.Requests().empty());
    // The tag is given bare and must go out in quotes, the reverse of what happens to the tag of
    // an answer.
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "\"v2\"");

    // The tag v1 differs from the server's v2, so the same address now yields the full body, which
    // replaces the file.
    auto changed = Entry("/levels.json", "levels.json", "v1");
    queue.Enqueue(changed);
    ASSERT_TRUE(Done(changed));
    EXPECT_EQ(Response(changed).ResponseCode(), 200);
    EXPECT_EQ(Response(changed).ETag(), "v2");
    EXPECT_EQ(ReadFile(folder.path() / "levels.json"), "{\"v\":2}");
}

TEST_F(DownloadingQueueTest, ErrorStatusesAreSentTwiceASecondApartAndEndWithTheCodeAndNoFile) {
    struct Case {
        int status;
        int sends;
    };
    for (const Case& c : {Case{404, 2}, Case{500, 2}, Case{503, 2}}) {
        SCOPED_TRACE(c.status);
        const std::string path = "/files/missing" + std::to_string(c.status);
        server.Script(path, {Reply{c.status, "nope", "text/plain"}});
        // The entry brings a tag of its own so that the check below can show that an error answer
        // reports no tag, not even the one sent.
        auto entry = Entry("/missing" + std::to_string(c.status), "missing.bin", "old");
        // Read before Enqueue, so the pause between the two sends lies wholly inside the measured
        // span. One second is a lower bound only.
        const double startedAt = main.clock.Now();
        queue.Enqueue(entry);
        ASSERT_TRUE(Done(entry));
        EXPECT_EQ(server.Count(path), c.sends);
        EXPECT_GE(main.clock.Now() - startedAt, 1.0);
        EXPECT_EQ(Response(entry).ResponseCode(), c.status);
        EXPECT_EQ(Response(entry).Path(), std::nullopt);
        EXPECT_EQ(Response(entry).ETag(), std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.bin"));
        main.Frames(40); // no further send after the answer
        EXPECT_EQ(server.Count(path), c.sends);
    }
}

TEST_F(DownloadingQueueTest, CancellingTheWorkerCompletesEveryWaitingEntryAndEveryLaterOneAsCancelled) {
    server.Script("/files/slow", {Reply{200, "slow", "text/plain", {}, 300}});
    CancellationTokenSource worker;
    // The token is set before the first Enqueue, so the run that starts there already works under
    // it.
    queue.SetExecutionCancellationToken(worker.Token());
    auto running = Entry("/slow", "slow.txt"), second = Entry("/slow", "s2.txt"),
         third = Entry("/slow", "s3.txt");
    queue.Enqueue(running);
    queue.Enqueue(second);
    queue.Enqueue(third);
    // Cancelling must meet a transfer that has reached the server, with the other two entries
    // still waiting behind it.
    ASSERT_TRUE(main.Pump([&] { return server.Count("/files/slow") == 1; }));
    worker.Cancel();
    // The waiting ones at once, not when the running transfer ends.
    EXPECT_TRUE(second->IsCanceled());
    EXPECT_TRUE(third->IsCanceled());
    ASSERT_TRUE(Done(running));
    // Only completion is required of the running entry; whether it ends as cancelled or with an
    // answer is left open.
    EXPECT_TRUE(running->Task().IsCompleted());
    EXPECT_TRUE(main.Pump([&] { return !queue.InProgress(); }));

    auto late = Entry("/slow", "late.txt");
    queue.Enqueue(late);
    EXPECT_TRUE(late->IsCanceled());
    // Extra frames would let a wrongly kept entry send its request. The count stays at 1 although
    // four entries name the same path.
    main.Frames(20);
    EXPECT_EQ(server.Count("/files/slow"), 1);
    EXPECT_EQ(queue.Waiting(), 0u);
}

TEST_F(DownloadingQueueTest, AnEntrysOwnTokenCancelsOnlyItsTaskAndTheQueueGoesOn) {
    server.Script("/files/a", {Reply{200, "a", "text/plain", {}, 200}});
    server.Script("/files/b", {Reply{200, "b", "text/plain"}});
    CancellationTokenSource own;
    auto a = Entry("/a", "a.txt", std::nullopt, own.Token());
    auto b = Entry("/b", "b.txt");
    queue.Enqueue(a);
    queue.Enqueue(b);
    // No frame is pumped between Enqueue and the next check, so the cancellation must reach the
    // task synchronously.
    own.Cancel();
    EXPECT_TRUE(a->IsCanceled());
    ASSERT_TRUE(Done(b));
    EXPECT_EQ(Response(b).ResponseCode(), 200);
    EXPECT_TRUE(a->IsCanceled()); // the transfer's later answer is dropped
}

TEST_F(DownloadingQueueTest, DroppingTheQueueCancelsWhatIsStillWaiting) {
    server.Script("/files/slow", {Reply{200, "slow", "text/plain", {}, 200}});
    std::shared_ptr<DownloadFileRequest> waiting = Entry("/slow", "w.txt");
    {
        // This queue shares the fixture's client but lives only in this block. It is destroyed
        // with r.txt at the front and the waiting entry behind it.
        DownloadingQueue own(client);
        own.Enqueue(Entry("/slow", "r.txt"));
        own.Enqueue(waiting);
    }
    EXPECT_TRUE(waiting->IsCanceled());
    // Continuations still pending for r.txt get their chance to run here, with the queue already
    // destroyed.
    main.Frames(20);
}
