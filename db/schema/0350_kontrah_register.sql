-- The counterparty register's own server tables: the links of features to
-- objects, and the list of columns the merge of two counterparties moves.

-- Features (erp_cechy) linked to one object of one table: the chosen
-- features with an optional value and validity dates. One link per feature
-- and object; the feature links dialog edits them through erp_cechy_links_do.
CREATE TABLE IF NOT EXISTS erp_cechy_links (
  IDN INT NOT NULL AUTO_INCREMENT,
  IdnCechy INT NOT NULL,
  objTable VARCHAR(100) NOT NULL DEFAULT '',
  objGUID VARCHAR(38) NOT NULL DEFAULT '',
  `Value` VARCHAR(100) NOT NULL DEFAULT '',
  Opis VARCHAR(20) NOT NULL DEFAULT '',
  DataOd DATE NULL,
  DataDo DATE NULL,
  UGrpGUID VARCHAR(38) NOT NULL DEFAULT '',
  fixed INT NOT NULL DEFAULT 0,
  PRIMARY KEY (IDN),
  UNIQUE KEY ux_erp_cechy_links_obj (objGUID, objTable, IdnCechy),
  KEY ix_erp_cechy_links_cecha (IdnCechy)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The columns that may hold a counterparty's key, and what the merge of two
-- counterparties (zelto_kontrah_tools 'SCAL.guid') does with each:
--   'GUID'   the source's GUID is replaced by the target's;
--   'IDN'    the source's idn is replaced by the target's idn;
--   'EDYCJA' a document's edit copy of a session: the merge is refused while
--            one names the source (the copy's owner saves or drops it first);
--   'POMIN'  left as it is, for the reason in uwagi.
-- unikalny 1: the column is part of a unique key, so a source row that would
-- repeat a row of the target is dropped (the target's own row wins).
-- A column belongs here when its name follows the convention of the test
-- "kontrah_merge_columns covers the schema": a text column of 36 to 40
-- characters named like kontr...guid, platnikGUID, akwizytorGUID,
-- dostawcaGUID, spedytor, GuidK, grupaGUID or one of the object keys
-- (objGUID, Klucz, obiektGUID, object_key, GUID_Link, Parent_GUID, obcyGUID,
-- guidlink), or an integer column named kontridn or idn_kontrah. A new table
-- with such a column adds its row here.
CREATE TABLE IF NOT EXISTS kontrah_merge_columns (
  tabela VARCHAR(64) NOT NULL,
  kolumna VARCHAR(64) NOT NULL,
  rodzaj VARCHAR(10) NOT NULL DEFAULT 'GUID',
  unikalny TINYINT NOT NULL DEFAULT 0,
  uwagi VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (tabela, kolumna)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

INSERT INTO kontrah_merge_columns (tabela, kolumna, rodzaj, unikalny, uwagi) VALUES
  ('crm_usr_links', 'KontrGUID', 'GUID', 0, ''),
  ('dokumenty', 'Klucz', 'GUID', 0, 'załączniki'),
  ('erp_area_nodes', 'KontrGUID', 'GUID', 0, ''),
  ('erp_cechy_links', 'objGUID', 'GUID', 1, 'cechy'),
  ('geo_kelt_adr_link', 'objGUID', 'GUID', 0, 'adresy'),
  ('katcols', 'guidlink', 'GUID', 0, ''),
  ('kategorie_links', 'GUID_Link', 'GUID', 1, ''),
  ('kontakty', 'kontrGUID', 'GUID', 0, ''),
  ('kontrah', 'akwizytorGUID', 'GUID', 0, 'akwizytor innych kontrahentów'),
  ('kontrah', 'grupaGUID', 'GUID', 0, 'grupa innych kontrahentów'),
  ('kontrah', 'PlatnikGUID', 'GUID', 0, 'płatnik innych kontrahentów'),
  ('kontrah_branze', 'kontrGUID', 'GUID', 0, ''),
  ('kontrah_listy', 'KontrGUID', 'POMIN', 0, 'listy kontrahenta prowadzą wyzwalacze ich wierszy'),
  ('kontrah_self_links', 'kontrGUID_A', 'GUID', 1, ''),
  ('kontrah_self_links', 'kontrGUID_B', 'GUID', 1, ''),
  ('kontrah_umowy', 'KontrGUID', 'GUID', 0, ''),
  ('lang_translations', 'object_key', 'GUID', 0, ''),
  ('log', 'GUIDlink', 'POMIN', 0, 'dziennik zdarzeń zachowuje historię; scalenie dopisuje wpis obu kontrahentom'),
  ('mail_alerty_schematy', 'obiektGUID', 'POMIN', 0, 'powiadomienia przypisuje tylko procedura mail_alerty'),
  ('matrab', 'GuidK', 'GUID', 0, 'rabaty'),
  ('matrab', 'grupaGUID', 'GUID', 0, ''),
  ('ng_e_rec', 'i_kontrGUID', 'EDYCJA', 0, 'kopia edycyjna dokumentu'),
  ('oferty', 'kontrGUID', 'GUID', 1, ''),
  ('opng', 'AkwizytorGUID', 'GUID', 0, ''),
  ('opng', 'dostawcaGUID', 'GUID', 0, ''),
  ('opng', 'idn_kontrah', 'IDN', 0, ''),
  ('opng', 'kontrGUID', 'GUID', 0, ''),
  ('opng', 'kontridn', 'IDN', 0, ''),
  ('opng', 'platnikGUID', 'GUID', 0, ''),
  ('opng_e', 'AkwizytorGUID', 'EDYCJA', 0, 'kopia edycyjna dokumentu'),
  ('opng_e', 'dostawcaGUID', 'EDYCJA', 0, 'kopia edycyjna dokumentu'),
  ('opng_e', 'idn_kontrah', 'EDYCJA', 0, 'kopia edycyjna dokumentu'),
  ('opng_e', 'kontrGUID', 'EDYCJA', 0, 'kopia edycyjna dokumentu'),
  ('opng_e', 'kontridn', 'EDYCJA', 0, 'kopia edycyjna dokumentu'),
  ('opng_e', 'platnikGUID', 'EDYCJA', 0, 'kopia edycyjna dokumentu'),
  ('oppo', 'kontrGUID', 'GUID', 0, ''),
  ('oppo', 'kontridn', 'IDN', 0, ''),
  ('oppo_e', 'kontrGUID', 'EDYCJA', 0, 'kopia edycyjna dokumentu'),
  ('oppo_e', 'kontridn', 'EDYCJA', 0, 'kopia edycyjna dokumentu'),
  ('osoby', 'kontrGUID', 'GUID', 0, ''),
  ('plankont', 'obcyGUID', 'GUID', 0, 'konta kontrahenta'),
  ('rachbankowe', 'kontrGUID', 'GUID', 0, ''),
  ('spedycje', 'Spedytor', 'GUID', 0, ''),
  ('sposobyplatn_kontrah', 'KontrGUID', 'GUID', 1, ''),
  ('TowrNg', 'dostawcaGUID', 'GUID', 0, 'dostawca towaru'),
  ('TowrNg', 'grupaGUID', 'GUID', 0, ''),
  ('TowrNg', 'obcyGUID', 'GUID', 0, ''),
  ('towrng_instancje', 'KontrGUID', 'GUID', 0, ''),
  ('xml_form_values', 'Parent_GUID', 'GUID', 1, 'formularze XML'),
  ('zamowienia', 'kontrGUID', 'GUID', 0, ''),
  ('zelto_kontrah_info', 'KontrGUID', 'GUID', 1, 'statystyka kontrahenta'),
  ('zmng', 'kontrGUID', 'GUID', 0, '')
ON DUPLICATE KEY UPDATE rodzaj = VALUES(rodzaj), unikalny = VALUES(unikalny), uwagi = VALUES(uwagi);

-- The merge finds a counterparty's positions and orders by its key.
ALTER TABLE oppo ADD INDEX IF NOT EXISTS ix_oppo_kontr (kontrGUID);
ALTER TABLE zmng ADD INDEX IF NOT EXISTS ix_zmng_kontr (kontrGUID);
