-- Mail templates: one subject and body per context (a value of the primary
-- dictionary MAIL_CONTENTS), and the variables each context offers
-- ("[name]" texts separated by ";"), which a template's text may hold and
-- which are replaced by the values of the record a message is about.
CREATE TABLE IF NOT EXISTS mail_contents (
  GUID VARCHAR(38) NOT NULL,
  content VARCHAR(50) NOT NULL DEFAULT '',
  subject VARCHAR(200) NOT NULL DEFAULT '',
  body TEXT NULL,
  PRIMARY KEY (GUID),
  KEY ix_mail_contents_content (content, subject)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS mail_contents_var (
  slownikGUID VARCHAR(100) NOT NULL,
  vars TEXT NULL,
  PRIMARY KEY (slownikGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
