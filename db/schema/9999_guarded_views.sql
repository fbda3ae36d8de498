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
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kontrah_branze AS SELECT * FROM @DB@.kontrah_branze;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.rachbankowe AS SELECT * FROM @DB@.rachbankowe;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.opng AS SELECT * FROM @DB@.opng;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.opng_ext AS SELECT * FROM @DB@.opng_ext;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zmpo AS SELECT * FROM @DB@.zmpo;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zmng AS SELECT * FROM @DB@.zmng;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.dokumenty AS SELECT * FROM @DB@.dokumenty;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kontakty AS SELECT * FROM @DB@.kontakty;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.mail_alerty_def AS SELECT * FROM @DB@.mail_alerty_def;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.mail_alerty_rodzaje AS SELECT * FROM @DB@.mail_alerty_rodzaje;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.mail_alerty_schematy AS SELECT * FROM @DB@.mail_alerty_schematy;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.mail_alerty_odbiorcy AS SELECT * FROM @DB@.mail_alerty_odbiorcy;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.numdok AS SELECT * FROM @DB@.numdok;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.numwewn AS SELECT * FROM @DB@.numwewn;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.auto_num AS SELECT * FROM @DB@.auto_num;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.numdok_taken AS SELECT * FROM @DB@.numdok_taken;
-- The document settings the numbering checks the closing dates by.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.IReg AS SELECT * FROM @DB@.IReg;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.oppo_mag AS SELECT * FROM @DB@.oppo_mag;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kraje_numery AS SELECT * FROM @DB@.kraje_numery;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.waluty AS SELECT * FROM @DB@.waluty;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kursy_calc AS SELECT * FROM @DB@.kursy_calc;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.cennik AS SELECT * FROM @DB@.cennik;
-- The server's edit copy of documents and what it reads and applies.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.opng_e AS SELECT * FROM @DB@.opng_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.oppo_e AS SELECT * FROM @DB@.oppo_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.oppo_instancje_e AS SELECT * FROM @DB@.oppo_instancje_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.oppo_corr_e AS SELECT * FROM @DB@.oppo_corr_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.opng_vat_e AS SELECT * FROM @DB@.opng_vat_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.ng_e_rec AS SELECT * FROM @DB@.ng_e_rec;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.oppo AS SELECT * FROM @DB@.oppo;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.TowrNg AS SELECT * FROM @DB@.TowrNg;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.TowrPo AS SELECT * FROM @DB@.TowrPo;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.oppo_wycena AS SELECT * FROM @DB@.oppo_wycena;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.erp_vat AS SELECT * FROM @DB@.erp_vat;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.operdoc AS SELECT * FROM @DB@.operdoc;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.Magazyny AS SELECT * FROM @DB@.Magazyny;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.rejestry_vat AS SELECT * FROM @DB@.rejestry_vat;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.operdoc_typy AS SELECT * FROM @DB@.operdoc_typy;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kasy AS SELECT * FROM @DB@.kasy;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.towrng_instancje AS SELECT * FROM @DB@.towrng_instancje;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.platnosc AS SELECT * FROM @DB@.platnosc;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.Jednostki AS SELECT * FROM @DB@.Jednostki;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.plankont AS SELECT * FROM @DB@.plankont;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.lata_obrachunkowe AS SELECT * FROM @DB@.lata_obrachunkowe;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zapisy AS SELECT * FROM @DB@.zapisy;
-- Narrow views of the widest tables for the statements a document's save
-- runs many times (the guard's triggers, the numbering, the valuation):
-- a view is expanded column by column each time a statement opens it, and
-- opening one of every column of opng (258) or oppo (164) costs more than
-- the statement's own work; these hold only the columns those statements
-- read or write (the edit copy's apply too).
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.opng_core AS
  SELECT idn, GUID, deleted, rodzaj, rodzaj_typ, kontrGUID, tymczasowa, zmagazynu, domagazynu, datawystaw, datasprzed,
         datawplywu, zaksiegowana, kancelaria_kierunek, nrdokfin, nrdokfin_norm, nrdokmag, nrdokkas, lp_ks_podawcza_str,
         nrwewn, ugrpGUID, idnuser
    FROM @DB@.opng;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.oppo_core AS
  SELECT idn, GUID, GUIDNg, idnoper, idnOperfin, idnwz_guid, GUIDzm, rodzaj, lp, IdnTowr, zmagazynu, domagazynu, ilosc,
         wartnet, GUIDKorPO, cenamag, wartmag, usluga, tymczasowa, deleted
    FROM @DB@.oppo;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.opng_e_core AS
  SELECT GUID, idn, rodzaj, zmagazynu, domagazynu, tymczasowa, FVRUdoWZ, datawystaw, datasprzed, datawplywu, ExtFlags,
         nrdokfin, nrdokmag, nrdokkas, nrwewn
    FROM @DB@.opng_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.oppo_e_core AS
  SELECT GUID, IdnOper_e, idn, idnoper, lp, IdnTowr, zmagazynu, domagazynu, ilosc, usluga, GUIDzm
    FROM @DB@.oppo_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.TowrNg_ceny AS
  SELECT GUID, cenazkpnet, cenaewid FROM @DB@.TowrNg;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.TowrNg_objetosc AS
  SELECT GUID, objetosc FROM @DB@.TowrNg;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.banki AS SELECT * FROM @DB@.banki;
-- The declarations and their e-documents, which the e-documents' routines
-- and the declarations' guard read and write.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.e_doc_def AS SELECT * FROM @DB@.e_doc_def;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.e_doc_ng AS SELECT * FROM @DB@.e_doc_ng;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.e_doc_po AS SELECT * FROM @DB@.e_doc_po;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.e_doc_log AS SELECT * FROM @DB@.e_doc_log;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_jpkv7 AS SELECT * FROM @DB@.zelto_dekl_jpkv7;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_vat7 AS SELECT * FROM @DB@.zelto_dekl_vat7;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_vat_ue AS SELECT * FROM @DB@.zelto_dekl_vat_ue;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_vat_ue_poz AS SELECT * FROM @DB@.zelto_dekl_vat_ue_poz;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_vat27 AS SELECT * FROM @DB@.zelto_dekl_vat27;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_cit AS SELECT * FROM @DB@.zelto_dekl_cit;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_cit_8o AS SELECT * FROM @DB@.zelto_dekl_cit_8o;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_cit_st AS SELECT * FROM @DB@.zelto_dekl_cit_st;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.US AS SELECT * FROM @DB@.US;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.erp_obj_counters AS SELECT * FROM @DB@.erp_obj_counters;
-- The orders' VAT tables and the CRM links the order routines read.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zmng_vat AS SELECT * FROM @DB@.zmng_vat;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.crm_obj_links AS SELECT * FROM @DB@.crm_obj_links;
-- The orders' edit copy.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zmng_e AS SELECT * FROM @DB@.zmng_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zmpo_e AS SELECT * FROM @DB@.zmpo_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zmng_vat_e AS SELECT * FROM @DB@.zmng_vat_e;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.slowniki_pierwotne AS SELECT * FROM @DB@.slowniki_pierwotne;
-- The settlement pairs and the interest tables the settlement routines read.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.rozrach AS SELECT * FROM @DB@.rozrach;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.tabodsetki AS SELECT * FROM @DB@.tabodsetki;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.`log` AS SELECT * FROM @DB@.`log`;
-- The job orders an order names, which the order editors' routines check.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zlec AS SELECT * FROM @DB@.zlec;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.wzordekr AS SELECT * FROM @DB@.wzordekr;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.wzordekrpo AS SELECT * FROM @DB@.wzordekrpo;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.wzordekr_alokacje AS SELECT * FROM @DB@.wzordekr_alokacje;
-- The VAT-27 rows, which their guard triggers and e_dekl_vat27_tools read.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_vat27_poz AS SELECT * FROM @DB@.zelto_dekl_vat27_poz;
-- The summary returns' definitions, which e_dekl_vat27_tools and e_dekl_vatUE_tools read.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_vat27_def AS SELECT * FROM @DB@.zelto_dekl_vat27_def;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_dekl_vatue_def AS SELECT * FROM @DB@.zelto_dekl_vatue_def;
-- The currency FIFO matches, which banki_fifo_nalicz and banki_fifo_usun write.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.banki_fifo AS SELECT * FROM @DB@.banki_fifo;
-- The calendar of working days, which the orders' copy reads for the next working day.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kalendarz AS SELECT * FROM @DB@.kalendarz;
-- The goods' substitutes, which the order's realisation through a transfer checks.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zamienniki AS SELECT * FROM @DB@.zamienniki;
-- The recipes, which the tranches routine checks a cell's recipe against.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.rcng AS SELECT * FROM @DB@.rcng;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.rcpo AS SELECT * FROM @DB@.rcpo;
-- The districts and customer locations, and the trips, which the planning routines read.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.erp_area_nodes AS SELECT * FROM @DB@.erp_area_nodes;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.crm_spedycje AS SELECT * FROM @DB@.crm_spedycje;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.crm_commisions AS SELECT * FROM @DB@.crm_commisions;
-- The customers' planned next sale dates, which the unserved customers' lists read and store.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.zelto_kontrah_info AS SELECT * FROM @DB@.zelto_kontrah_info;
-- The employees' GUS entries, which keep a workplace in use.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.prac_gus AS SELECT * FROM @DB@.prac_gus;
