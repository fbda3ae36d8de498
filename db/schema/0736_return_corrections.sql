-- A correction made for a customer's return document names the return in
-- its positions' GUID_orig; the index finds what a return gave back
-- already without reading every position.
ALTER TABLE oppo ADD INDEX IF NOT EXISTS ix_oppo_guid_orig (GUID_orig);
