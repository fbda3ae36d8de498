-- The program's tables that triggers and definer routines read or write,
-- as views in the logon schema. A session's temporary table stands in for
-- any table of its name, also when the name is qualified with the table's
-- own schema, and the program's role may make temporary tables in the
-- program's database: a temporary sys_deleted_rows would have hidden a
-- deletion from the deletion log, a temporary kursybiez kept the latest
-- rate day stale, a temporary slowniki_pierwotne_def let a unique text in
-- twice. The role may make none in the logon schema, and the tables under a
-- view are always the real ones; so the triggers and definer routines name
-- these views (@AUTH@.<table>), never a table of the program's database.
-- Made after every table and column, and again with every load.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.sys_error_reports AS SELECT * FROM @DB@.sys_error_reports;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.sys_deleted_rows AS SELECT * FROM @DB@.sys_deleted_rows;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.slowniki_pierwotne_def AS SELECT * FROM @DB@.slowniki_pierwotne_def;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.katcols AS SELECT * FROM @DB@.katcols;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kursy AS SELECT * FROM @DB@.kursy;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kursybiez AS SELECT * FROM @DB@.kursybiez;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.osoby AS SELECT * FROM @DB@.osoby;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kontrah AS SELECT * FROM @DB@.kontrah;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.geo_kelt_adr_link AS SELECT * FROM @DB@.geo_kelt_adr_link;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.geo_kelt_adresy AS SELECT * FROM @DB@.geo_kelt_adresy;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.geo_kelt_miejsca AS SELECT * FROM @DB@.geo_kelt_miejsca;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.geo_kelt_gmi AS SELECT * FROM @DB@.geo_kelt_gmi;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.geo_kelt_pow AS SELECT * FROM @DB@.geo_kelt_pow;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.v_geo_kelt_miejsca AS SELECT * FROM @DB@.v_geo_kelt_miejsca;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kontrah_listy AS SELECT * FROM @DB@.kontrah_listy;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kontrah_branze AS SELECT * FROM @DB@.kontrah_branze;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.rachbankowe AS SELECT * FROM @DB@.rachbankowe;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.opng AS SELECT * FROM @DB@.opng;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.dokumenty AS SELECT * FROM @DB@.dokumenty;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kontakty AS SELECT * FROM @DB@.kontakty;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.mail_alerty_def AS SELECT * FROM @DB@.mail_alerty_def;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.mail_alerty_rodzaje AS SELECT * FROM @DB@.mail_alerty_rodzaje;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.mail_alerty_schematy AS SELECT * FROM @DB@.mail_alerty_schematy;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.mail_alerty_odbiorcy AS SELECT * FROM @DB@.mail_alerty_odbiorcy;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.numdok AS SELECT * FROM @DB@.numdok;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.numwewn AS SELECT * FROM @DB@.numwewn;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.oppo_mag AS SELECT * FROM @DB@.oppo_mag;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kontrah_szukaj AS SELECT * FROM @DB@.kontrah_szukaj;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.waluty AS SELECT * FROM @DB@.waluty;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kursy_calc AS SELECT * FROM @DB@.kursy_calc;
