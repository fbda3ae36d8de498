-- Grouped positions of a trade document. A kind allows it when its
-- ZezwalajNaGrupowaniePozycji is 1 (the edit copy's state row then offers
-- the grouping page of the positions form).
ALTER TABLE operdoc
  ADD COLUMN IF NOT EXISTS `ZezwalajNaGrupowaniePozycji` TINYINT NOT NULL DEFAULT 0;

-- A position's group: the GUID of its group's head, empty when ungrouped.
-- The edit copy's positions take the column over with every column of oppo.
ALTER TABLE oppo
  ADD COLUMN IF NOT EXISTS `grp_GUID` VARCHAR(38) NOT NULL DEFAULT '';
ALTER TABLE oppo_e
  ADD COLUMN IF NOT EXISTS `grp_GUID` VARCHAR(38) NOT NULL DEFAULT '';

-- The group heads of saved documents (GUIDNg the document) and of the edit
-- copies (IdnOper_e the copied document): the grouped goods as the document
-- names it, with its own symbol, name, quantity and unit (by name, as a
-- position keeps it). In the logon schema, where the program's role holds
-- nothing: only the grouping routine (oppo_grp_tools) and the copy's start
-- and save write them.
CREATE TABLE IF NOT EXISTS @AUTH@.oppo_grp (
  GUID VARCHAR(38) NOT NULL,
  GUIDNg VARCHAR(38) NOT NULL DEFAULT '',
  lead_GUID VARCHAR(38) NOT NULL DEFAULT '',
  TowrSymb VARCHAR(50) NOT NULL DEFAULT '',
  TowrNazwa VARCHAR(250) NOT NULL DEFAULT '',
  ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  Jednostka VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  KEY ix_oppo_grp_ng (GUIDNg)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
CREATE TABLE IF NOT EXISTS @AUTH@.oppo_grp_e (
  GUID VARCHAR(38) NOT NULL,
  IdnOper_e VARCHAR(38) NOT NULL DEFAULT '',
  lead_GUID VARCHAR(38) NOT NULL DEFAULT '',
  TowrSymb VARCHAR(50) NOT NULL DEFAULT '',
  TowrNazwa VARCHAR(250) NOT NULL DEFAULT '',
  ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  Jednostka VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  KEY ix_oppo_grp_e_doc (IdnOper_e)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- The grouping wizard's working rows, one group being edited per logon
-- session: the future head (with the document and the GUID the wizard was
-- opened with) and the candidate positions with the user's ticks. The
-- program reads and ticks them through the views t_xxpo_grp_n and
-- t_xxpo_grp_p, which show a session only its own rows; the routine's apply
-- reads only the ticks and the head's texts, and judges the rest again from
-- the copy.
CREATE TABLE IF NOT EXISTS @AUTH@._xxpo_grp_n (
  session_idn BIGINT NOT NULL,
  doc_GUID VARCHAR(38) NOT NULL DEFAULT '',
  open_GUID VARCHAR(38) NOT NULL DEFAULT '',
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  grp_TowrSymb VARCHAR(50) NOT NULL DEFAULT '',
  grp_TowrNazwa VARCHAR(250) NOT NULL DEFAULT '',
  grp_ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  grp_Jednostka INT NOT NULL DEFAULT 0,
  PRIMARY KEY (session_idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
CREATE TABLE IF NOT EXISTS @AUTH@._xxpo_grp_p (
  session_idn BIGINT NOT NULL,
  guid VARCHAR(38) NOT NULL,
  checked TINYINT NOT NULL DEFAULT 0,
  towrsymb VARCHAR(50) NOT NULL DEFAULT '',
  towrnazwa VARCHAR(250) NOT NULL DEFAULT '',
  Ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
  JednostkaStr VARCHAR(20) NOT NULL DEFAULT '',
  vatStr VARCHAR(20) NOT NULL DEFAULT '',
  nrdokmag VARCHAR(50) NOT NULL DEFAULT '',
  data_wz DATE NULL,
  OK_idnvat TINYINT NOT NULL DEFAULT 1,
  IS_BigBrother TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (session_idn, guid)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
-- (Their views, which call a routine: db/seed/1671_oppo_grouping_views.sql.)
