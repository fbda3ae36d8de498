-- The summary returns' definitions the program keeps (edited, never made
-- or deleted by users): one each, naming no register, so that the returns
-- take every register's documents until registers are chosen.
INSERT IGNORE INTO zelto_dekl_vat27_def (GUID, DateFrom) VALUES ('{DEF-VAT27-2013}', '2013-04-01');
INSERT IGNORE INTO zelto_dekl_vatue_def (GUID, DateFrom) VALUES ('{DEF-VATUE-2004}', '2004-05-01');
