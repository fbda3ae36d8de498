-- The internal invoice number of an import or intra-EU purchase ("Nr FV
-- wewn." of the classic document window, kinds 62, 81 and 86), given by
-- auto_num_tools('NRFVWEWN') or typed; the edit copy's header takes it
-- over with every column of opng.
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `NrFVWewn` VARCHAR(50) NOT NULL DEFAULT '';
ALTER TABLE opng_e
  ADD COLUMN IF NOT EXISTS `NrFVWewn` VARCHAR(50) NOT NULL DEFAULT '';
