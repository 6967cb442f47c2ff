// Runs the Khronos glTF validator on each file named: prints its counts
// and every message of severity error or warning, and exits 1 if there
// is one. NODE_PATH names the folder npm installed gltf-validator into.
const fs = require('fs');
const validator = require('gltf-validator');

async function validate(path) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(path)), {
        uri: path,
        maxIssues: 0,
    });
    const issues = report.issues;
    console.log(`${path}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ` +
                `${issues.numInfos} infos, ${issues.numHints} hints (validator ${report.validatorVersion})`);
    for (const message of issues.messages)
        if (message.severity <= 1)
            console.log(`  ${message.severity === 0 ? 'error' : 'warning'} ${message.code} ` +
                        `${message.pointer || ''}: ${message.message}`);
    return issues.numErrors === 0 && issues.numWarnings === 0;
}

(async () => {
    let clean = true;
    for (const path of process.argv.slice(2))
        clean = (await validate(path)) && clean;
    process.exit(clean ? 0 : 1);
})().catch((error) => {
    console.error(error);
    process.exit(2);
});
